# Vandrel VERSION
#
# Collection: Kinds
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_medals'
#

DROP TABLE IF EXISTS `vr_medals`;

CREATE TABLE `vr_medals` (
  `MS_ID` int(11) unsigned NOT NULL auto_increment,
  `MS_TYPE` mediumtext default NULL,
  `MS_IS_CIVIL` int(2) unsigned default '0',
  `MS_CATEGORY` mediumtext default NULL,
  `MS_MANUFACTURED_BY` mediumtext default NULL,
  `MS_MANUFACTURED_FROM` mediumtext default NULL,
  `MS_MANUFACTURED_TO` mediumtext default NULL,
  `MS_TOTAL_AWARDED` int(11) NOT NULL default '0',
  `MS_AWARDED_TO` mediumtext default NULL,
  `MS_ENGRAVING_STRING` mediumtext default NULL,
  `MS_MATERIAL` mediumtext default NULL,
  `MS_INDEX` int(11) unsigned NOT NULL default '0',
  `MS_COUNTRY` mediumtext default NULL,
  `MS_CURRENCY` mediumtext default NULL,
  `MS_QUALITY` mediumtext default NULL,
  `MS_DONATOR` mediumtext default NULL,
  `MS_CREATED` date default NULL,
  `MS_INCOME` date default NULL,
  `MS_IS_PRICE` int(2) unsigned default '0',
  `MS_PRICE` double default '0',
  `MS_YEAR` mediumtext default NULL,
  `MS_COMMENTS` mediumtext default NULL,
  `MS_CUSTOM_FIELD1` mediumtext default NULL,
  `MS_CUSTOM_FIELD2` mediumtext default NULL,
  `MS_CUSTOM_FIELD3` mediumtext default NULL,
  `MS_CUSTOM_FIELD4` mediumtext default NULL,
  `MS_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY (`MS_ID`),
  UNIQUE KEY `MS_ID` (`MS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;



#
# Table structure for table 'vr_images'
#

DROP TABLE IF EXISTS `vr_images`;

CREATE TABLE `vr_images` (
  `IS_ID` int(11) unsigned NOT NULL auto_increment,
  `IS_COLLECTIBLE_INDEX` float default NULL,
  `IS_TITLE` text default NULL,
  `IS_URL` text default NULL,
  `IS_TYPE` text default NULL,
  `IS_COMMENTS` text default NULL,
  `IS_COPYRIGHTS` text default NULL,
  `IS_IS_SPECIMEN` int(2) unsigned default '0',
  `IS_IS_SAMPLE` int(2) unsigned default '0',
  `IS_IMAGE` longblob default NULL,
  PRIMARY KEY  (`IS_ID`),
  UNIQUE KEY `IS_ID` (`IS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_medals'
#

INSERT INTO `vr_images` (`IS_COLLECTIBLE_INDEX`,`IS_TITLE`,`IS_URL`,`IS_TYPE`,`IS_COMMENTS`,`IS_COPYRIGHTS`,`IS_IS_SPECIMEN`,`IS_IS_SAMPLE`,`IS_IMAGE`) VALUES(4000000000,"Face",NULL,NULL,NULL,NULL,0,0,0x0027225cff);
INSERT INTO `vr_medals` (`MS_TYPE`,`MS_IS_CIVIL`,`MS_CATEGORY`,`MS_MANUFACTURED_BY`,`MS_MANUFACTURED_FROM`,`MS_MANUFACTURED_TO`,`MS_TOTAL_AWARDED`,`MS_AWARDED_TO`,`MS_ENGRAVING_STRING`,`MS_MATERIAL`,`MS_INDEX`,`MS_COUNTRY`,`MS_QUALITY`,`MS_DONATOR`,`MS_CREATED`,`MS_INCOME`,`MS_IS_PRICE`,`MS_PRICE`,`MS_YEAR`,`MS_COMMENTS`,`MS_CUSTOM_FIELD1`,`MS_CUSTOM_FIELD2`,`MS_CUSTOM_FIELD3`,`MS_CUSTOM_FIELD4`,`MS_CUSTOM_FIELD5`) VALUES("Order",1,"Merit; \"first\"","Mint","1941","N/A",1500,"Smith","For valour\r\n1944","Silver",4000000000,"Ελλάδα","VF; fine",NULL,"2020-01-31","2021-03-04",1,12.50,"-50","{\\rtf1\\deftab708\\pard\\plain multi\\par line; \'quoted\'}",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_medals` (`MS_TYPE`,`MS_IS_CIVIL`,`MS_CATEGORY`,`MS_MANUFACTURED_BY`,`MS_MANUFACTURED_FROM`,`MS_MANUFACTURED_TO`,`MS_TOTAL_AWARDED`,`MS_AWARDED_TO`,`MS_ENGRAVING_STRING`,`MS_MATERIAL`,`MS_INDEX`,`MS_COUNTRY`,`MS_QUALITY`,`MS_DONATOR`,`MS_CREATED`,`MS_INCOME`,`MS_IS_PRICE`,`MS_PRICE`,`MS_YEAR`,`MS_COMMENTS`,`MS_CUSTOM_FIELD1`,`MS_CUSTOM_FIELD2`,`MS_CUSTOM_FIELD3`,`MS_CUSTOM_FIELD4`,`MS_CUSTOM_FIELD5`) VALUES(NULL,0,NULL,NULL,"N/A","N/A",0,NULL,NULL,NULL,2,NULL,NULL,NULL,"2022-06-15",NULL,0,0,"N/A","{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
